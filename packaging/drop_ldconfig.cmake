# Run by CPack after it has built the Debian package. CPack writes postinst and
# postrm scripts that call ldconfig for any shared object under usr/lib, even
# one in a private folder the dynamic linker never searches: our windows and
# sound modules in usr/lib/vantrell are opened by their paths. The package is rebuilt without
# them; a script that does anything besides ldconfig stops the build instead.
# The rebuild also gives every file the one time CPACK_VANTRELL_SOURCE_DATE_EPOCH
# names (packaging/CMakeLists.txt), which dpkg-deb also writes into the
# package's own headers, so that two builds of one commit are identical.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "\\.deb$")
        continue()
    endif()
    set(tree "${package}.tree")
    file(REMOVE_RECURSE "${tree}")
    execute_process(COMMAND dpkg-deb --raw-extract "${package}" "${tree}" COMMAND_ERROR_IS_FATAL ANY)
    foreach(script postinst postrm)
        set(path "${tree}/DEBIAN/${script}")
        if(NOT EXISTS "${path}")
            continue()
        endif()
        file(STRINGS "${path}" lines)
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            if(NOT line MATCHES "^(#!/bin/sh|set -e|if \\[ \"\\$1\" = \"(configure|remove)\" \\]; then|ldconfig|fi|)$")
                message(FATAL_ERROR "${script} does more than call ldconfig: ${line}")
            endif()
        endforeach()
        file(REMOVE "${path}")
    endforeach()
    if(CPACK_VANTRELL_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} "${CPACK_VANTRELL_SOURCE_DATE_EPOCH}")
        execute_process(COMMAND find "${tree}" -exec touch --no-dereference
                                --date=@${CPACK_VANTRELL_SOURCE_DATE_EPOCH} {} +
                        COMMAND_ERROR_IS_FATAL ANY)
    endif()
    execute_process(COMMAND dpkg-deb --root-owner-group --build "${tree}" "${package}"
                    OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE_RECURSE "${tree}")
endforeach()
