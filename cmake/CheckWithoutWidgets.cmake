# Fails when the program named by PROGRAM loads Qt Widgets or the window
# library (quorvane_core), directly or through a library it loads: ldd lists
# every library the loader resolves for it.
#   cmake -DPROGRAM=<file> -P CheckWithoutWidgets.cmake
if(NOT PROGRAM OR NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "no program to check: '${PROGRAM}'")
endif()
execute_process(COMMAND ldd "${PROGRAM}" OUTPUT_VARIABLE libs ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "ldd failed on ${PROGRAM}: ${err}")
endif()
if(NOT libs MATCHES "libquorvane_model\\.so")
  message(FATAL_ERROR "${PROGRAM} does not load libquorvane_model.so:\n${libs}")
endif()
if(libs MATCHES "not found")
  message(FATAL_ERROR "${PROGRAM} misses a library:\n${libs}")
endif()
foreach(banned libQt6Widgets libquorvane_core)
  if(libs MATCHES "${banned}\\.so")
    message(FATAL_ERROR "${PROGRAM} loads ${banned}:\n${libs}")
  endif()
endforeach()
message(STATUS "${PROGRAM} loads neither Qt Widgets nor quorvane_core")
