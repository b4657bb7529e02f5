# Our own targets build with every usual warning on; a warning is a defect to mend.
function(ecu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
endfunction()
