# Fails when an include runs up a layer. Run by the build (target check_layers) as
#     cmake -DDOD_ROOT=<source folder> -P cmake/check_layers.cmake
#
# Layers, lowest first; a file may include its own layer and those below it:
#   platform/kernel < platform/gdi < platform/user (and platform/windows.h)
#     < platform/afx, platform/comdlg, platform/present (siblings)
#     < hostlib/common, hostlib/image, hostlib/annot
#     < the module folders (frame stamps annotation adjust thumb filedlg resources)
#     < app
# Tests include whatever they test, but only tests/app and tests/e2e include app/ code.

cmake_minimum_required(VERSION 3.25)

set(module_dirs frame stamps annotation adjust thumb filedlg resources)
set(top_dirs platform hostlib app tests bench fuzz ${module_dirs})

# The rank of a path inside the repository, or -1 for a path no layer rule applies to.
function(layer_rank path out)
    set(rank -1)
    if(path MATCHES "^platform/kernel/")
        set(rank 0)
    elseif(path MATCHES "^platform/gdi/")
        set(rank 1)
    elseif(path MATCHES "^platform/user/" OR path STREQUAL "platform/windows.h")
        set(rank 2)
    elseif(path MATCHES "^platform/(afx|comdlg|present)/")
        set(rank 3)
    elseif(path MATCHES "^hostlib/")
        set(rank 4)
    elseif(path MATCHES "^app/")
        set(rank 6)
    else()
        string(REGEX MATCH "^[^/]+" top "${path}")
        if(top IN_LIST module_dirs)
            set(rank 5)
        endif()
    endif()
    set(${out} ${rank} PARENT_SCOPE)
endfunction()

set(rank_names "platform/kernel" "platform/gdi" "platform/user" "platform/afx, comdlg and present" "hostlib"
               "the module" "app")

set(failures 0)
file(GLOB_RECURSE sources RELATIVE ${DOD_ROOT} LIST_DIRECTORIES false
     ${DOD_ROOT}/platform/*.h ${DOD_ROOT}/platform/*.cpp ${DOD_ROOT}/hostlib/*.h ${DOD_ROOT}/hostlib/*.cpp
     ${DOD_ROOT}/tests/*.h ${DOD_ROOT}/tests/*.cpp)
foreach(dir IN LISTS module_dirs)
    file(GLOB_RECURSE more RELATIVE ${DOD_ROOT} LIST_DIRECTORIES false ${DOD_ROOT}/${dir}/*.h
         ${DOD_ROOT}/${dir}/*.cpp)
    list(APPEND sources ${more})
endforeach()

foreach(source IN LISTS sources)
    layer_rank("${source}" from)
    set(test_without_app OFF)
    if(source MATCHES "^tests/" AND NOT source MATCHES "^tests/(app|e2e)/")
        set(test_without_app ON)
    endif()
    if(from EQUAL -1 AND NOT test_without_app)
        continue()
    endif()
    file(STRINGS ${DOD_ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    get_filename_component(folder ${source} DIRECTORY)
    foreach(line IN LISTS includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
        string(REGEX MATCH "^[^/]+" top "${included}")
        if(NOT top IN_LIST top_dirs OR NOT included MATCHES "/")
            # A name beside the including file: judged where it resolves to.
            cmake_path(SET resolved NORMALIZE "${folder}/${included}")
            if(NOT EXISTS ${DOD_ROOT}/${resolved})
                continue()
            endif()
            set(included "${resolved}")
        endif()
        if(test_without_app AND included MATCHES "^app/")
            message(NOTICE "layering: ${source} includes ${included}: only tests/app and tests/e2e test the host")
            math(EXPR failures "${failures} + 1")
            continue()
        endif()
        layer_rank("${included}" to)
        if(from EQUAL -1 OR to EQUAL -1)
            continue()
        endif()
        if(to GREATER from)
            list(GET rank_names ${from} from_name)
            list(GET rank_names ${to} to_name)
            message(NOTICE "layering: ${source} includes ${included}: ${from_name} must not include ${to_name}")
            math(EXPR failures "${failures} + 1")
        endif()
    endforeach()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} include(s) run up a layer")
endif()
