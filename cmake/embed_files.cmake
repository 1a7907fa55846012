# Writes a C++ source holding files' bytes as arrays, in the form the resource tables declare them:
#     extern const unsigned char kName[];  extern const unsigned long kNameSize;
# Run by the build (function dod_embed in dod.cmake) as
#     cmake -DOUTPUT=<file.cpp> -DCOUNT=<n> -DNAME_0=<kName> -DINPUT_0=<path> -DSKIP_0=<bytes> ... -P embed_files.cmake
# SKIP_i leaves out the first bytes of a file (a .bmp file's header, where the resource is a packed DIB).

cmake_minimum_required(VERSION 3.25)

string(REPEAT "0x..," 16 line_of_16)
set(text "// Generated from the art files by cmake/embed_files.cmake. Do not edit.\n")
math(EXPR last "${COUNT} - 1")
foreach(i RANGE ${last})
    set(name ${NAME_${i}})
    set(input ${INPUT_${i}})
    file(SIZE ${input} size)
    if(size LESS_EQUAL SKIP_${i})
        message(FATAL_ERROR "${input}: ${size} bytes, nothing left after skipping ${SKIP_${i}}")
    endif()
    file(READ ${input} hex OFFSET ${SKIP_${i}} HEX)
    # Sixteen bytes a line, each as 0xNN (CMake's expressions have no counted repeat).
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(REGEX REPLACE "(${line_of_16})" "\\1\n" bytes "${bytes}")
    string(APPEND text "extern const unsigned char ${name}[] = {\n${bytes}\n};\n"
                       "extern const unsigned long ${name}Size = sizeof(${name});\n")
endforeach()

file(WRITE ${OUTPUT} "${text}")
