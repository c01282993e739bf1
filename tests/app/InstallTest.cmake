# Installs the build into a fresh prefix and runs the installed game headless: it must load a
# built-in scene and a generated map from the assets installed beside it, not from the source tree
# or the build tree.
# cmake -DBUILD_DIR=... -DPREFIX=... -P InstallTest.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(f bin/pavolette share/pavolette/assets/scenes/sandbox.json share/pavolette/assets/scenes/city.json
          share/pavolette/assets/scenes/L0.json share/pavolette/assets/templates/Vehicles/golf.json
          share/applications/pavolette.desktop
          share/icons/hicolor/scalable/apps/pavolette.svg)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()

execute_process(COMMAND "${PREFIX}/bin/pavolette" --headless --verbose --scene sandbox --frames 5
                        --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
# A generated map, from the installed folder too.
execute_process(COMMAND "${PREFIX}/bin/pavolette" --headless --scene city --frames 2 --data-dir "${PREFIX}/data"
                WORKING_DIRECTORY "${PREFIX}" RESULT_VARIABLE cityRc OUTPUT_VARIABLE cityOut ERROR_VARIABLE cityErr)
if(EXISTS "${PREFIX}/share/pavolette/assets/source")
  message(FATAL_ERROR "the descriptions were installed with the assets")
endif()
file(REMOVE_RECURSE "${PREFIX}")
if(NOT cityRc EQUAL 0 OR NOT cityOut MATCHES "scene city, 2 frames, [0-9.]+ s game time, 0 errors: ok")
  message(FATAL_ERROR "the installed game did not run the city (${cityRc}):\n${cityOut}\n${cityErr}")
endif()
if(NOT rc EQUAL 0 OR NOT out MATCHES "scene sandbox, 5 frames, [0-9.]+ s game time, 0 errors: ok")
  message(FATAL_ERROR "the installed game did not run the sandbox (${rc}):\n${out}\n${err}")
endif()
if(NOT err MATCHES "built-in assets from ${PREFIX}/share/pavolette/assets\n")
  message(FATAL_ERROR "the installed game did not read its own assets:\n${err}")
endif()
