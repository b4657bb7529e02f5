# ecu_unity_build(<target>...): the target's sources compile a few at a time in one unit (CMake's
# unity build), which reads the shared headers once per unit instead of once per file. Names in
# an unnamed namespace must then differ between the files of the target.
function(ecu_unity_build)
  set_target_properties(${ARGN} PROPERTIES UNITY_BUILD ON)
endfunction()
