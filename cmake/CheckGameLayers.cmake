cmake_minimum_required(VERSION 3.25)
# Fails when a source of the game includes a header of a higher layer, or one
# of another folder on its own layer (so no circle can tie two folders), or
# when a screen does what only the round session may do: write a journal
# line, the saved round or a coin, or drive a computer seat.
# Run as `cmake -DGAME_DIR=<game folder> -P CheckGameLayers.cmake`.
#
# Layers, low to high. The rules, the round and the content tables include
# their headers by name alone and link nothing above them; the model's folders
# stand in the order journal, profile (which journals coin changes), then the
# audio choices (which read its settings) beside the services (which pay into
# it); then the screens.
set(layer_rules 0)
set(layer_round 0)
set(layer_expert 0)
set(layer_protocol 0)
set(layer_session 0)
set(layer_master 0)
set(layer_content 0)
set(layer_journal 1)
set(layer_audio 3)
set(layer_profile 2)
set(layer_services 3)
set(layer_ui 4)
set(layer_dialogs 5)
set(layer_table 6)
set(layer_start 7)
set(layer_app 8)
set(layer_autoplay 9)


file(GLOB_RECURSE sources "${GAME_DIR}/*.cpp" "${GAME_DIR}/*.h")
set(faults "")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${GAME_DIR}" "${source}")
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  if(NOT DEFINED layer_${folder})
    continue()
  endif()
  file(STRINGS "${source}" includes REGEX "^#include \"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^#include \"([a-z]+)/.*" "\\1" used "${line}")
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    # A platform folder may share a game folder's name ("audio/"): only the game's own headers count.
    if(NOT EXISTS "${GAME_DIR}/${header}")
      continue()
    endif()
    if(NOT DEFINED layer_${used} OR used STREQUAL folder)
      continue()
    endif()
    if(layer_${used} GREATER layer_${folder} OR (layer_${used} EQUAL layer_${folder} AND layer_${used} GREATER 0))
      string(APPEND faults "  ${relative}: ${line} (${folder} may not use ${used})\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "A game layer includes a higher one:\n${faults}")
endif()

# The screens draw a round and forward input to its session and the profile's models; the
# journal, the saved round, the coins and the computer seats' decisions are theirs. (The rules'
# own settleRound only reckons a settlement; the profile's, called on its object, pays one.)
set(screen_folders ui dialogs table start)
set(session_only
  "RoundJournal::|writes no journal line"
  "(addCoin|cloCoin|setCoin|startRun)\\(|[.>]settleRound\\(|writes no coin"
  "set[A-Za-z]*\\(keys::roundInProgress|writes no saved round"
  "#include \"(ComputerDriver|Expert|ExpertDecisions|SeatPlayers|RoundJournal)\\.h\"|decides for no computer seat and writes no journal")
foreach(source IN LISTS sources)
  file(RELATIVE_PATH relative "${GAME_DIR}" "${source}")
  string(REGEX MATCH "^[^/]+" folder "${relative}")
  if(NOT folder IN_LIST screen_folders)
    continue()
  endif()
  foreach(rule IN LISTS session_only)
    string(REGEX REPLACE "\\|[^|]*$" "" pattern "${rule}")
    string(REGEX REPLACE "^.*\\|" "" what "${rule}")
    file(STRINGS "${source}" lines REGEX "${pattern}")
    foreach(line IN LISTS lines)
      string(STRIP "${line}" line)
      if(NOT line MATCHES "^//")
        string(APPEND faults "  ${relative}: ${line} (a screen ${what})\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "A screen does the round session's work:\n${faults}")
endif()
