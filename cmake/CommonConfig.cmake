# Compile settings every target of the project shares.
add_library(opac_common INTERFACE)
target_compile_features(opac_common INTERFACE cxx_std_20)
target_compile_definitions(opac_common INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_URL_CAST_FROM_STRING
    QT_DISABLE_DEPRECATED_BEFORE=0x060400)
if(MSVC)
    target_compile_options(opac_common INTERFACE /W4 /utf-8 /permissive-)
else()
    target_compile_options(opac_common INTERFACE -Wall -Wextra)
    # Line tables are what backtraces and sanitizer reports need; the full
    # debug information a debugger shows variables from makes every file
    # compile about a fifth slower.
    if(NOT OPAC_FULL_DEBUG_INFO)
        target_compile_options(opac_common INTERFACE $<$<CONFIG:Debug,RelWithDebInfo>:-g1>)
    endif()
endif()
if(OPAC_SANITIZE)
    target_compile_options(opac_common INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(opac_common INTERFACE -fsanitize=address,undefined)
endif()
