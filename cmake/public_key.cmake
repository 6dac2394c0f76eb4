# zorv_check_public_key(<cache variable>): the value must be an Ed25519
# public key written as 64 hexadecimal digits; the configure step stops
# otherwise.
function(zorv_check_public_key variable)
  if(NOT ${variable} MATCHES "^[0-9a-fA-F]+$")
    message(FATAL_ERROR "${variable} must be hexadecimal digits")
  endif()
  string(LENGTH "${${variable}}" length)
  if(NOT length EQUAL 64)
    message(FATAL_ERROR "${variable} must be 64 hexadecimal digits (32 bytes)")
  endif()
endfunction()
