# rirezod_add_test(NAME name SOURCES ... LIBS ... [QT])
# One GoogleTest executable, its cases registered with CTest one by one.
# QT tests run on the offscreen platform.
find_package(GTest REQUIRED)
include(GoogleTest)

function(rirezod_add_test)
  cmake_parse_arguments(ARG "QT" "NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LIBS} rirezod_test_support GTest::gmock
                        GTest::gtest_main)
  # The shared folder is compiled into the test support and not set here, so
  # that RIREZOD_SHARED in ctest's own environment can point elsewhere.
  set(properties)
  if(ARG_QT)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endif()
  gtest_discover_tests(${ARG_NAME} PROPERTIES ${properties} DISCOVERY_TIMEOUT 60)
endfunction()
