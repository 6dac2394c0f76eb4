# A build that ships must bring its own update key: configuring with
# ZORV_TEST_BUILD=OFF fails with the default key and with the RFC 8032 test
# key (in any letter case). Run with -DSOURCE=<tree> -DWORK=<scratch folder>.
function(expect_refused name expected)
  set(binary ${WORK}/${name})
  file(REMOVE_RECURSE ${binary})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${binary} -G Ninja -DZORV_TESTS=OFF -DZORV_BENCH=OFF
            "-DZORV_ONLY_COMPONENTS=parallel;text;json;platform;signing;updater" ${ARGN}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(REMOVE_RECURSE ${binary})
  string(REPLACE "\n" " " err "${err}")
  string(REGEX REPLACE " +" " " err "${err}")
  if(status EQUAL 0 OR NOT err MATCHES "${expected}")
    message(FATAL_ERROR "${name}: status ${status}, expected \"${expected}\" in: ${err}")
  endif()
endfunction()

expect_refused(default_key "pass the release's update key" -DZORV_TEST_BUILD=OFF)
expect_refused(test_key "RFC 8032 test key" -DZORV_TEST_BUILD=OFF
  -DZORV_UPDATE_PUBKEY=D75A980182B10AB7D54BFED3C964073A0EE172F3DAA62325AF021A68F707511A)
expect_refused(test_key_in_test_build "RFC 8032 test key"
  -DZORV_UPDATE_PUBKEY=d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a)
expect_refused(not_hex "must be hexadecimal" -DZORV_UPDATE_PUBKEY=xyz)

# The same with a key of the release's own configures.
set(binary ${WORK}/own_key)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${binary} -G Ninja -DZORV_TESTS=OFF -DZORV_BENCH=OFF
          "-DZORV_ONLY_COMPONENTS=parallel;text;json;platform;signing;updater" -DZORV_TEST_BUILD=OFF
          -DZORV_UPDATE_PUBKEY=db0aae9ef12129d640c35817b367f38c83be42996193a4590407ff3bbc0f4582
  RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE err)
file(REMOVE_RECURSE ${binary})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "own key: status ${status}: ${err}")
endif()
