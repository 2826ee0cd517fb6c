#include "vecfrmt/SafeFileWriter.h"

#include <cerrno>
#include <cstdint>
#include <random>
#include <system_error>
#include <utility>

namespace rirezod {
namespace {

/// The reason of the last failed file operation, in the system's words.
std::string SystemReason() {
  const int code = errno;
  return code == 0 ? std::string("input/output error") : std::generic_category().message(code);
}

/// A hidden name beside the target that no other save picks at the same
/// time: the target's name with a random suffix.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
  std::random_device device;
  const std::uint64_t suffix = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  std::filesystem::path name(".");
  name += target.filename().native();
  name += "." + std::to_string(suffix) + ".tmp";
  return target.parent_path() / name;
}

}  // namespace

TSafeFileWriter::TSafeFileWriter(std::filesystem::path target) : target_(std::move(target)) {
  CheckTarget();
  if (error_.empty()) CreateTemporary();
}

TSafeFileWriter::~TSafeFileWriter() {
  if (temporary_.empty()) return;
  out_.close();
  std::error_code ignored;
  std::filesystem::remove(temporary_, ignored);
}

void TSafeFileWriter::CheckTarget() {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(target_, error);
  if (std::filesystem::is_directory(status)) {
    Fail("It is a folder");
    return;
  }
  targetExists_ = std::filesystem::exists(status);
  if (!targetExists_) return;
  targetPermissions_ = status.permissions();
  // A file that may not be written is not replaced either, even where its
  // folder would allow the rename. Opening it for appending changes nothing.
  errno = 0;
  const std::ofstream probe(target_, std::ios::binary | std::ios::app);
  if (!probe) Fail(SystemReason());
}

void TSafeFileWriter::CreateTemporary() {
  const std::filesystem::path temporary = TemporaryName(target_);
  errno = 0;
  out_.open(temporary, std::ios::binary | std::ios::trunc);
  if (!out_) {
    Fail(SystemReason());
    return;
  }
  temporary_ = temporary;
}

void TSafeFileWriter::Write(std::string_view text) {
  if (!error_.empty()) return;
  errno = 0;
  out_.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out_) Fail(SystemReason());
}

bool TSafeFileWriter::Commit() {
  if (!error_.empty()) return false;
  errno = 0;
  out_.flush();
  if (out_) out_.close();
  if (!out_) {
    Fail(SystemReason());
    return false;
  }
  if (targetExists_) {
    // Keeping the replaced file's permissions is a courtesy, not a condition.
    std::error_code ignored;
    std::filesystem::permissions(temporary_, targetPermissions_, ignored);
  }
  std::error_code error;
  std::filesystem::rename(temporary_, target_, error);
  if (error) {
    Fail(error.message());
    return false;
  }
  temporary_.clear();
  return true;
}

void TSafeFileWriter::Fail(std::string reason) {
  if (error_.empty()) error_ = std::move(reason);
}

}  // namespace rirezod
