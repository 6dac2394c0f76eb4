find_package(GTest REQUIRED)
include(GoogleTest)

# Every test runs with HOME and the XDG folders inside the build tree, so a
# test that forgets to make its own temporary folder still never touches the
# real user's files.
set(ZORV_TEST_HOME ${CMAKE_BINARY_DIR}/test-home)
file(MAKE_DIRECTORY ${ZORV_TEST_HOME})
set(ZORV_TEST_ENV
  "HOME=${ZORV_TEST_HOME}"
  "XDG_DATA_HOME=${ZORV_TEST_HOME}/.local/share"
  "XDG_CONFIG_HOME=${ZORV_TEST_HOME}/.config"
  "XDG_CACHE_HOME=${ZORV_TEST_HOME}/.cache"
  "XDG_RUNTIME_DIR=${ZORV_TEST_HOME}/run"
  "TZ=UTC")

# zorv_test(<name> SOURCES ... DEPS ...): a GoogleTest program registered with ctest.
function(zorv_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} zorv_test_support GTest::gtest_main)
  # Tests sign their update files with the RFC 8032 test key.
  if(TARGET zorv_test_update_key)
    target_link_libraries(${name} PRIVATE zorv_test_update_key)
  endif()
  target_compile_definitions(${name} PRIVATE ZORV_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures")
  zorv_warnings(${name})
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${ZORV_TEST_ENV}")
endfunction()
