# Read right after project() in the Windows compile check: every source file
# the project's CMake picks for Windows is compiled syntax only, warnings as
# errors, against this machine's Qt headers. Qt for Windows is not here, so
# nothing is linked: objects, libraries and programs are empty stand-ins.
string(APPEND CMAKE_CXX_FLAGS " -Werror")
# Nothing is compiled to an object, so there is nothing to precompile.
set(OPAC_PRECOMPILE_HEADERS OFF)
foreach(lang C CXX)
    set(CMAKE_${lang}_COMPILE_OBJECT
        "<CMAKE_${lang}_COMPILER> <DEFINES> <INCLUDES> <FLAGS> -fsyntax-only <SOURCE> && touch <OBJECT>")
    set(CMAKE_${lang}_CREATE_STATIC_LIBRARY "touch <TARGET>")
    set(CMAKE_${lang}_LINK_EXECUTABLE "touch <TARGET>")
endforeach()

# The host's Qt libraries stand in for Windows DLLs, which need an import
# library; and the folders the host's Qt adds besides its own headers (the
# system's, for the Vulkan headers, and its Linux mkspecs folder) would hand the
# cross compiler the host's C library headers.
set(opac_no_import_library ${CMAKE_BINARY_DIR}/no-import-library.a)
file(TOUCH ${opac_no_import_library})
function(opac_adapt_host_qt)
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY IMPORTED_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
        if(includes)
            list(FILTER includes EXCLUDE REGEX "^/usr/include/?$|/mkspecs/")
            set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}")
        endif()
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            set_target_properties(${target} PROPERTIES IMPORTED_IMPLIB ${opac_no_import_library})
            get_target_property(configurations ${target} IMPORTED_CONFIGURATIONS)
            foreach(configuration IN LISTS configurations)
                set_target_properties(${target} PROPERTIES IMPORTED_IMPLIB_${configuration} ${opac_no_import_library})
            endforeach()
        endif()
    endforeach()
endfunction()
# Once the top folder is read, with Qt found.
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL opac_adapt_host_qt)
