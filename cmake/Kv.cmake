# Build helpers shared by every module. A module's CMakeLists uses only these, so the same
# lines serve the native, win32 and win32-test trees.
#
#   kv_add_parts()                                 adds every subfolder with a CMakeLists.txt
#   kv_core_library(name SOURCES ... [LIBS ...])   portable library, built in every tree
#   kv_test(name SOURCES ... [LIBS ...])            native GoogleTest program (native tree)
#   kv_fuzz_target(name SOURCES ... [LIBS ...] CORPUS dir)
#                                                   fuzz target; the test pass replays the corpus
#   kv_benchmark(name SOURCES ... [LIBS ...])       Google Benchmark program (native-bench tree)
#   kv_deliverable(BASE KIND SOURCES ... [DEF f] [RC f] [LIBS ...] [EXPORTS ...]
#                  [LINK_OPTIONS ...] [NO_IMPORTS] [ORDINALS first-last])
#                                                   one target per model variant (win32 tree)
#   kv_wine_test(name SOURCES ... [LIBS ...] [GUI]) GoogleTest program run under Wine (win32-test)
#   kv_console_tool(NAME SOURCES ... [LIBS ...])    console program NAME.EXE for administrators,
#                                                   one for both variants (win32 tree)

set(KV_VARIANTS A B)

# Adds every subfolder of the current folder that has a CMakeLists.txt, in name order: each
# is one part of the module.
macro(kv_add_parts)
  file(GLOB kv_parts LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
    ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT kv_parts)
  foreach(part IN LISTS kv_parts)
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${part}/CMakeLists.txt)
      add_subdirectory(${part})
    endif()
  endforeach()
endmacro()

function(kv_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

function(kv_core_library name)
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} STATIC ${K_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(K_LIBS)
    target_link_libraries(${name} PUBLIC ${K_LIBS})
  endif()
  kv_warnings(${name})
endfunction()

function(kv_test name)
  if(NOT KV_TREE STREQUAL "native" OR KV_BENCH)
    return()
  endif()
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE KV_TESTDATA="${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  kv_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
endfunction()

function(kv_fuzz_target name)
  if(NOT KV_TREE STREQUAL "native" OR KV_BENCH)
    return()
  endif()
  cmake_parse_arguments(K "" "CORPUS" "SOURCES;LIBS" ${ARGN})
  if(KV_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # A real libFuzzer binary: scripts/fuzz.sh runs it for longer.
    add_executable(${name} ${K_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_libraries(${name} PRIVATE ${K_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME ${name}_corpus COMMAND ${name} -runs=0 ${K_CORPUS})
  else()
    # Any compiler: the same target driven by a replay main over the corpus files.
    add_executable(${name} ${K_SOURCES} ${PROJECT_SOURCE_DIR}/testing/fuzz_replay_main.cpp)
    target_link_libraries(${name} PRIVATE ${K_LIBS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    add_test(NAME ${name}_corpus COMMAND ${name} ${K_CORPUS})
  endif()
  kv_warnings(${name})
endfunction()

function(kv_benchmark name)
  if(NOT KV_BENCH)
    return()
  endif()
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  kv_warnings(${name})
endfunction()

# One deliverable per model variant: target kv<a|b><base> with file name KV<A|B><BASE>.<KIND>.
# KV_VARIANT_A or KV_VARIANT_B is defined for the sources and the .rc, and KV_VARIANT is the
# letter as a character. The PE check test of the win32 tree is added for each.
function(kv_deliverable base kind)
  if(NOT KV_TREE STREQUAL "win32")
    return()
  endif()
  cmake_parse_arguments(K "NO_IMPORTS" "DEF;RC;ORDINALS" "SOURCES;LIBS;EXPORTS;LINK_OPTIONS" ${ARGN})
  string(TOUPPER "${base}" BASE)
  string(TOLOWER "${base}" lbase)
  foreach(v IN LISTS KV_VARIANTS)
    string(TOLOWER "${v}" lv)
    set(t kv${lv}${lbase})
    if(kind STREQUAL "EXE")
      add_executable(${t} WIN32 ${K_SOURCES} ${K_RC})
      set_target_properties(${t} PROPERTIES SUFFIX ".EXE")
    else()
      add_library(${t} SHARED ${K_SOURCES} ${K_RC})
      set_target_properties(${t} PROPERTIES SUFFIX ".DLL")
    endif()
    set_target_properties(${t} PROPERTIES PREFIX "" OUTPUT_NAME "KV${v}${BASE}"
      RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_compile_definitions(${t} PRIVATE KV_VARIANT_${v}=1 KV_VARIANT='${v}')
    target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    if(K_DEF)
      target_sources(${t} PRIVATE ${K_DEF})
    endif()
    target_link_libraries(${t} PRIVATE ${K_LIBS})
    target_link_options(${t} PRIVATE -static-libgcc -static-libstdc++
      -Wl,--subsystem,windows:4.0 -Wl,--major-os-version,4 -Wl,--minor-os-version,0
      ${K_LINK_OPTIONS})
    kv_warnings(${t})
    # One argument, comma-separated (a CMake list would split into several arguments), and
    # present even when no export is expected (an empty argument would be dropped).
    list(JOIN K_EXPORTS "," exports_arg)
    set(check_args --file $<TARGET_FILE:${t}> "--exports=${exports_arg}")
    if(K_NO_IMPORTS)
      list(APPEND check_args --no-imports)
    endif()
    if(K_ORDINALS)
      list(APPEND check_args --ordinals ${K_ORDINALS})
    endif()
    add_test(NAME pe_check_KV${v}${BASE}
      COMMAND python3 ${PROJECT_SOURCE_DIR}/testing/pe_check.py ${check_args})
    if(K_RC)
      # Parts of one module must not pick the same string or dialog id.
      get_filename_component(rc_path ${K_RC} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
      add_test(NAME rc_ids_KV${v}${BASE}
        COMMAND python3 ${PROJECT_SOURCE_DIR}/testing/rc_ids_check.py --rc ${rc_path}
          "-I$<JOIN:$<TARGET_PROPERTY:${t},INCLUDE_DIRECTORIES>,;-I>" -DKV_VARIANT_${v}=1
          "-DKV_VARIANT='${v}'"
        COMMAND_EXPAND_LISTS)
    endif()
  endforeach()
endfunction()

# A console program for administrators, the same for both model variants: NAME.EXE in the
# win32 tree's bin folder, Windows 2000 console subsystem, with the PE check of the
# deliverables (it exports nothing).
function(kv_console_tool name)
  if(NOT KV_TREE STREQUAL "win32")
    return()
  endif()
  cmake_parse_arguments(K "" "" "SOURCES;LIBS" ${ARGN})
  string(TOLOWER "${name}" t)
  add_executable(${t} ${K_SOURCES})
  set_target_properties(${t} PROPERTIES OUTPUT_NAME "${name}" SUFFIX ".EXE"
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  target_include_directories(${t} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${t} PRIVATE ${K_LIBS})
  target_link_options(${t} PRIVATE -static-libgcc -static-libstdc++
    -Wl,--subsystem,console:5.0 -Wl,--major-os-version,5 -Wl,--minor-os-version,0)
  kv_warnings(${t})
  add_test(NAME pe_check_${name}
    COMMAND python3 ${PROJECT_SOURCE_DIR}/testing/pe_check.py --file $<TARGET_FILE:${t}>
      "--exports=" --subsystem console:5.0)
endfunction()

# A GoogleTest program for Windows, run under Wine. The deliverables of the win32 tree are
# found through KV_DELIVERABLES (a Windows path), the source tree through KV_SOURCE_DIR.
function(kv_wine_test name)
  if(NOT KV_TREE STREQUAL "win32-test")
    return()
  endif()
  cmake_parse_arguments(K "GUI" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${K_SOURCES})
  target_link_libraries(${name} PRIVATE ${K_LIBS} GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    KV_DELIVERABLES_DIR="Z:${KV_DELIVERABLES}" KV_BIN_DIR="Z:${CMAKE_BINARY_DIR}/bin"
    KV_TESTDATA="Z:${CMAKE_CURRENT_SOURCE_DIR}/testdata")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  kv_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  if(K_GUI)
    # Dialog tests share the one virtual display and the foreground window.
    set_tests_properties(${name} PROPERTIES RUN_SERIAL TRUE LABELS gui)
  endif()
  set_tests_properties(${name} PROPERTIES TIMEOUT 300)
endfunction()
