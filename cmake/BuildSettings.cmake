# Compiler and linker settings that every binary shares.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_SHARED_LIBRARY_PREFIX "")
set(CMAKE_SHARED_MODULE_PREFIX "")
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

set(CMAKE_CXX_FLAGS_CHECKED
    "-O0 -g1 -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong -D_GLIBCXX_ASSERTIONS")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")

include_directories("${PROJECT_SOURCE_DIR}")
# Objects name the checkout's files relative to it, in debug data and in a test's failure messages alike: an object that
# the cache made in another checkout then points to the files of this one.
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-Wall;-Wextra;-Werror;-Wno-missing-field-initializers>"
                    "$<$<COMPILE_LANGUAGE:CXX>:-fno-keep-inline-dllexport>")
# Scripts rebuild when a header that they include changes. Files that a script embeds are named by OBJECT_DEPENDS.
set(CMAKE_DEPFILE_FLAGS_RC "--preprocessor-arg=-MD --preprocessor-arg=-MT<OBJECT> --preprocessor-arg=-MF<DEP_FILE>")

# The GNU linker needs many seconds for each of these binaries; lld needs a fraction of one.
add_link_options("-B${CMAKE_CURRENT_LIST_DIR}/lld" -fno-use-linker-plugin)
link_libraries(comctl32 comdlg32 crypt32 shlwapi version ws2_32 mpr uxtheme msimg32 wtsapi32)

# The compiler cache is shared between checkouts: it takes the paths below the checkout as relative, and the dependency
# files that it keeps are relative too. It hashes the headers only after the compiler has read them, so it keeps its
# check of a header that changed during the compilation, and stores no such result for other builds to find.
# A dependency file escapes a blank, a tab, a '#' or a '$' in a path, and the cache then finds none of the checkout's
# paths in it to make relative: it would keep the checkout's own absolute paths and hand them to every other checkout,
# which would then rebuild nothing when its own headers change. A checkout whose path holds one of them therefore
# keeps its results to itself: without a base folder, its keys hold its absolute paths. The namespace leaves behind
# the results that such a checkout shared before.
# scripts/lib/check_shared_cache shows on three clones, the first in a folder with a blank, that the cache serves the
# third from the second's results, and that each rebuilds what it must.
find_program(CCACHE ccache)
if(CCACHE)
    string(REGEX MATCH "[ \t#$]" escaped "${PROJECT_SOURCE_DIR}${PROJECT_BINARY_DIR}")
    if(escaped)
        set(shared)
    else()
        set(shared "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}")
    endif()
    set(CMAKE_CXX_COMPILER_LAUNCHER env ${shared} CCACHE_NAMESPACE=relative-dependencies CCACHE_NOHASHDIR=1
        CCACHE_DEPEND=1 CCACHE_INODECACHE=1 "CCACHE_SLOPPINESS=pch_defines,time_macros" "${CCACHE}")
endif()

# Exceptions cross DLLs only when all of them share these libraries.
foreach(library libstdc++-6.dll libgcc_s_dw2-1.dll libwinpthread-1.dll libssp-0.dll)
    execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=${library}
                    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(COPY "${path}" DESTINATION "${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
endforeach()

# The JSON library is header-only; a link keeps the rest of the build machine's headers out of the search path.
find_path(JSON_FOLDER nlohmann/json.hpp PATHS /usr/include REQUIRED)
file(MAKE_DIRECTORY "${PROJECT_BINARY_DIR}/include")
file(CREATE_LINK "${JSON_FOLDER}/nlohmann" "${PROJECT_BINARY_DIR}/include/nlohmann" SYMBOLIC)
include_directories(SYSTEM "${PROJECT_BINARY_DIR}/include")
