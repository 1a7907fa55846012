# Helpers shared by every folder's CMakeLists.txt.
find_package(GTest REQUIRED)
include(GoogleTest)
set(DOD_REPRO_DIR "${PROJECT_SOURCE_DIR}/../shared/repro" CACHE PATH "Image files that codecs once mishandled, replayed by the codec tests")

# dod_library(name SOURCES ... DEPS ...): one shared library per layer, headers found from the root.
function(dod_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
    add_library(${name} SHARED ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# dod_embed(name <kArray> <file> [SKIP <bytes>] ...): an object library holding each file's bytes as
# `extern const unsigned char kArray[]` and `kArraySize`, made again whenever a file changes. Link it
# into the library whose resource table declares the arrays.
set(DOD_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/embed_files.cmake)
function(dod_embed name)
    set(output ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
    set(args -DOUTPUT=${output})
    set(inputs)
    set(count 0)
    set(rest ${ARGN})
    while(rest)
        list(POP_FRONT rest array file)
        set(skip 0)
        list(LENGTH rest left)
        if(left GREATER 1)
            list(GET rest 0 next)
            if(next STREQUAL "SKIP")
                list(POP_FRONT rest next skip)
            endif()
        endif()
        get_filename_component(file ${file} ABSOLUTE)
        list(APPEND args -DNAME_${count}=${array} -DINPUT_${count}=${file} -DSKIP_${count}=${skip})
        list(APPEND inputs ${file})
        math(EXPR count "${count} + 1")
    endwhile()
    add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DCOUNT=${count} ${args} -P ${DOD_EMBED_SCRIPT}
        DEPENDS ${inputs} ${DOD_EMBED_SCRIPT}
        COMMENT "Embedding the art of ${name}"
        VERBATIM)
    add_library(${name} OBJECT ${output})
endfunction()

# Every build checks that no include runs up a layer (see check_layers.cmake).
add_custom_target(check_layers ALL
    COMMAND ${CMAKE_COMMAND} -DDOD_ROOT=${PROJECT_SOURCE_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake
    COMMENT "Checking that includes point down the layers"
    VERBATIM)

# Every test program starts in a scratch profile with private fonts (tests/support).
set(DOD_TEST_FONTS_CONF ${CMAKE_BINARY_DIR}/test-profile/fonts.conf)
set(DOD_TEST_FONTS_CACHE ${CMAKE_BINARY_DIR}/test-profile/fontconfig-cache)
configure_file(${CMAKE_CURRENT_LIST_DIR}/test_fonts.conf.in ${DOD_TEST_FONTS_CONF} @ONLY)
# A test program's main, seeing the fonts a font configuration names.
function(dod_test_main_library name fonts_conf)
    add_library(${name} STATIC ${PROJECT_SOURCE_DIR}/tests/support/scratch_profile_main.cpp
                               ${PROJECT_SOURCE_DIR}/tests/support/scratch_guard.cpp)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC GTest::gtest)
    target_compile_definitions(${name} PRIVATE DOD_TEST_FONTS_CONF="${fonts_conf}")
endfunction()
dod_test_main_library(dod_test_main ${DOD_TEST_FONTS_CONF})
# The tests of text in Chinese, Japanese and Korean see the CJK face tools/deps installs as well; the
# others never do, so their pixels cannot depend on it.
set(DOD_TEST_FONTS_CJK_CONF ${CMAKE_BINARY_DIR}/test-profile/fonts-cjk.conf)
configure_file(${CMAKE_CURRENT_LIST_DIR}/test_fonts_cjk.conf.in ${DOD_TEST_FONTS_CJK_CONF} @ONLY)
dod_test_main_library(dod_test_main_cjk ${DOD_TEST_FONTS_CJK_CONF})

# dod_test(name [SERIAL] [CJK_FONTS] SOURCES ... DEPS ...): a GoogleTest program whose cases ctest
# lists one by one, each in a scratch profile of its own. SERIAL cases run alone: they drive a
# real X server with timed input, which a machine busy with other tests answers too late. CJK_FONTS
# programs see the CJK face beside the DejaVu fonts.
function(dod_test name)
    cmake_parse_arguments(ARG "SERIAL;CJK_FONTS" "" "SOURCES;DEPS;LABELS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    set(main dod_test_main)
    if(ARG_CJK_FONTS)
        set(main dod_test_main_cjk)
    endif()
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} ${main} GTest::gtest GTest::gmock)
    # Test discovery flattens list values, so each variable travels in a property of its own.
    set(props
        ENVIRONMENT "DOD_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        ENVIRONMENT_MODIFICATION "DOD_CORPUS_DIR=set:${PROJECT_SOURCE_DIR}/../shared/corpus")
    if(ARG_LABELS)
        list(APPEND props LABELS "${ARG_LABELS}")
    endif()
    if(ARG_SERIAL)
        list(APPEND props RUN_SERIAL TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        PROPERTIES ${props})
endfunction()

# dod_bench(name SOURCES ... DEPS ...): a Google Benchmark program; built, never run by ctest.
function(dod_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    find_package(benchmark REQUIRED)
    add_executable(${name} ${ARG_SOURCES})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
endfunction()

# dod_fuzz(name SOURCES ... DEPS ...): a libFuzzer target, only with DOD_FUZZ.
function(dod_fuzz name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    if(DOD_FUZZ)
        add_executable(${name} ${ARG_SOURCES})
        target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
        target_link_libraries(${name} PRIVATE ${ARG_DEPS})
        target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    endif()
endfunction()
