/*
 * Builds the about box and the texts in it. ShowAboutBox runs the box modally; the constructor
 * fetches the version and the page address from the functions above it and stacks the widgets in
 * one column. The widgets are Qt children of the box and are freed with it.
 */
#include "ui/ConfigForm.h"

#include <QDesktopServices>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace rirezod {
namespace {

constexpr const char* ProductLine = "RI rirezod (by Kerfa) - nesting of sign and plotter cutting jobs";
constexpr const char* LocalPage = "https://kerfa.example.org/ru/rirezod";
constexpr const char* WorldPage = "https://kerfa.example.org/rirezod";

}  // namespace

// All four macros must be defined: if one is missing, the defaults stay and the box shows
// "version: -1.-1.-1.-1".
TFileVersion GetFileVersionParts() {
#if defined(RIREZOD_VERSION_MAJOR) && defined(RIREZOD_VERSION_MINOR) && \
    defined(RIREZOD_VERSION_RELEASE) && defined(RIREZOD_VERSION_BUILD)
  return {RIREZOD_VERSION_MAJOR, RIREZOD_VERSION_MINOR, RIREZOD_VERSION_RELEASE, RIREZOD_VERSION_BUILD};
#else
  return {};
#endif
}

QString AboutText(const TFileVersion& version) {
  return QString::fromUtf8(ProductLine) + "\n\nversion: " +
         QStringLiteral("%1.%2.%3.%4").arg(version.Major).arg(version.Minor).arg(version.Release).arg(version.Build);
}

QUrl MakerPage(const std::filesystem::path& languageIniPath) {
  std::error_code error;
  // With the error code passed, a failed query does not throw but counts as an absent file.
  return QUrl(std::filesystem::exists(languageIniPath, error) ? LocalPage : WorldPage);
}

TConfFm::TConfFm(const std::filesystem::path& languageIniPath, QWidget* parent) : QDialog(parent) {
  setObjectName("ConfFm");
  setWindowTitle("About");
  // These flags replace the ones QDialog set, so the dialog type and the close button are named
  // again. ShowAboutBox gives the box no parent, so staying on top is what keeps it above the main
  // window.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::Tool);
  setFixedSize(411, 416);

  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap(":/icons/fit.xpm").scaled(64, 64));
  picture->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(AboutText(GetFileVersionParts()), this);
  text->setObjectName("AboutLabel");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  auto* contacts = new QListWidget(this);
  contacts->addItems({"Kerfa\tsign-making software", "Support\tsupport@kerfa.example.org"});
  const QUrl page = MakerPage(languageIniPath);
  // One arg call fills both places, so the address shown is the address opened.
  auto* link = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(page.toString()), this);
  link->setObjectName("LinkLabel");
  link->setAlignment(Qt::AlignCenter);
  link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
  // QLabel emits linkActivated only while its openExternalLinks property is off, which is the
  // default.
  connect(link, &QLabel::linkActivated, this, [](const QString& url) { QDesktopServices::openUrl(QUrl(url)); });
  auto* ok = new QPushButton("OK", this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* column = new QVBoxLayout(this);
  column->addWidget(picture);
  column->addWidget(text);
  column->addWidget(contacts);
  column->addWidget(link);
  column->addWidget(ok, 0, Qt::AlignCenter);
}

void ShowAboutBox(const std::filesystem::path& languageIniPath) {
  TConfFm box(languageIniPath);  // no owner; freed when the box closes
  box.exec();
}

}  // namespace rirezod
