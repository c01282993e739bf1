# `pavolette` carries its own C++ runtime; the Mesa that a drawing run opens brings the shared one.
# The binary must neither need the shared runtime nor export a symbol that Mesa could bind to
# instead of its own: the only symbols it defines for others are the C library's data it copies in
# (stdout, stderr, environ), which carry the C library's version.
# cmake -DREADELF=... -DBINARY=... -P PrivateRuntimeTest.cmake
execute_process(COMMAND "${READELF}" --wide --dynamic --dyn-syms "${BINARY}"
                OUTPUT_VARIABLE out RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${READELF} cannot read ${BINARY}")
endif()
string(REPLACE "\n" ";" lines "${out}")
set(faults)
foreach(line IN LISTS lines)
  if(line MATCHES "\\(NEEDED\\).*\\[(libstdc\\+\\+|libgcc_s)")
    list(APPEND faults "needs ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *[0-9]+: [0-9a-f]+ +[0-9]+ [A-Z_]+ +[A-Z]+ +[A-Z]+ +([0-9]+) ([^ ]+)")
    set(name "${CMAKE_MATCH_2}")
    if(NOT name MATCHES "@GLIBC_")
      list(APPEND faults "exports ${name}")
    endif()
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "${BINARY}:\n  ${text}")
endif()
