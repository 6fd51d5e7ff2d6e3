# Installs the build into a fresh prefix and plays one headless round with the
# installed game, started from a folder that is neither the build nor the
# prefix, so only what the install put down can be used.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
foreach(var BUILD_DIR WORK_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "InstallTest.cmake needs -D${var}=...")
  endif()
endforeach()
set(prefix ${WORK_DIR}/prefix)
set(elsewhere ${WORK_DIR}/elsewhere)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${elsewhere})

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
  RESULT_VARIABLE installed OUTPUT_QUIET ERROR_VARIABLE install_errors)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${installed}):\n${install_errors}")
endif()

set(expected
  bin/tolvane
  bin/tolvane-rules
  share/tolvane/assets/res/strings.xml
  share/tolvane/assets/res/poker_card.plist
  share/tolvane/assets/ui/GameWellcome1.csb
  share/applications/tolvane.desktop
  share/icons/hicolor/48x48/apps/tolvane.png
  share/icons/hicolor/256x256/apps/tolvane.png)
foreach(file IN LISTS expected)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "the install lacks ${file}")
  endif()
endforeach()
# One copy of each file that is not a picture: fonts the layouts name under
# another name are aliases, not copies. (Animation frames that hold a pose
# repeat a picture under the frame names the animations need.)
file(GLOB_RECURSE shipped LIST_DIRECTORIES false ${prefix}/share/tolvane/assets/*)
set(seen_hashes)
foreach(file IN LISTS shipped)
  if(file MATCHES "\\.(png|webp)$")
    continue()
  endif()
  file(SHA256 ${file} hash)
  list(FIND seen_hashes ${hash} at)
  if(NOT at EQUAL -1)
    list(GET seen_files ${at} first)
    message(FATAL_ERROR "the install carries ${file}, a copy of ${first}")
  endif()
  list(APPEND seen_hashes ${hash})
  list(APPEND seen_files ${file})
endforeach()
# Each set's card atlas, stored as PNG or WebP (whichever the generator found smaller).
foreach(set @2x @3x)
  if(NOT EXISTS ${prefix}/share/tolvane/assets/${set}/res/poker_card.png
     AND NOT EXISTS ${prefix}/share/tolvane/assets/${set}/res/poker_card.webp)
    message(FATAL_ERROR "the install lacks the ${set} picture set")
  endif()
endforeach()

file(STRINGS ${prefix}/share/applications/tolvane.desktop exec REGEX "^Exec=")
if(NOT exec STREQUAL "Exec=${prefix}/bin/tolvane")
  message(FATAL_ERROR "the desktop entry starts '${exec}', not the installed game")
endif()

execute_process(COMMAND ${prefix}/bin/tolvane --headless --autoplay --rounds 1
    --profile ${WORK_DIR}/profile --journal ${WORK_DIR}/journal.jsonl
  WORKING_DIRECTORY ${elsewhere}
  RESULT_VARIABLE played OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT played EQUAL 0)
  message(FATAL_ERROR "the installed game exited ${played}:\n${output}")
endif()
file(READ ${WORK_DIR}/journal.jsonl journal)
if(NOT journal MATCHES "\"event\":\"over\"")
  message(FATAL_ERROR "the installed game's journal has no finished round:\n${journal}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
message(STATUS "installed to a fresh prefix; the installed game played a round from ${elsewhere}")
