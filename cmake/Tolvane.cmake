# Project-wide build helpers: warnings, sanitizers and optional folders.

# Applies the project's warning set to TARGET (errors when TOLVANE_WERROR is on).
function(tolvane_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wformat=2 -Wimplicit-fallthrough)
  if(TOLVANE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
    # GCC 12 at -O3 reports string concatenation ("x" + std::string) as an
    # overlapping memcpy (its bug 105329); keep the warning, not the error.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      target_compile_options(${target} PRIVATE -Wno-error=restrict)
    endif()
    # Under ThreadSanitizer's instrumentation GCC's null-dereference analysis follows paths
    # that cannot happen inside the JSON library's inlined accessors; keep the warning, not the error.
    if(TOLVANE_SANITIZE_THREADS AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-error=null-dereference)
    endif()
  endif()
endfunction()

if(TOLVANE_SANITIZE AND TOLVANE_SANITIZE_THREADS)
  message(FATAL_ERROR "ThreadSanitizer does not combine with AddressSanitizer: build them apart")
endif()
if(TOLVANE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
if(TOLVANE_SANITIZE_THREADS)
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()

# Adds each named subdirectory that exists and has a CMakeLists.txt, so that
# folders can be filled in one at a time.
function(tolvane_add_present_subdirectories)
  foreach(dir IN LISTS ARGN)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()
