# Our own targets build with every usual warning on; a warning is a defect to mend. A precompiled
# header that cannot be used is said too, since it would cost its whole gain unnoticed.
function(ecu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Winvalid-pch)
endfunction()
