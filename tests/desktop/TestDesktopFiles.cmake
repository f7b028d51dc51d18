# Checks the files that the install puts in place for the desktop with the desktop's own tools.
# Run as: cmake -D DATA=<data folder> -D WORK=<scratch folder> [-D DESKTOP_FILE_VALIDATE=<tool>]
#               [-D APPSTREAMCLI=<tool>] [-D UPDATE_MIME_DATABASE=<tool>] -P TestDesktopFiles.cmake
# A tool that is not given is not run.
cmake_policy(SET CMP0057 NEW) # if(IN_LIST)

# Runs a tool; a non-zero exit fails the test, and with SILENT so does any output.
function(check_tool)
    cmake_parse_arguments(PARSE_ARGV 0 arg "SILENT" "" "COMMAND")
    execute_process(COMMAND ${arg_COMMAND} RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    message(STATUS "${arg_COMMAND}\n${output}")
    if(NOT result EQUAL 0 OR (arg_SILENT AND NOT output STREQUAL ""))
        message(FATAL_ERROR "failed: ${arg_COMMAND}")
    endif()
endfunction()

if(DESKTOP_FILE_VALIDATE)
    # desktop-file-validate prints its warnings but exits with 0 after them.
    check_tool(SILENT COMMAND ${DESKTOP_FILE_VALIDATE} ${DATA}/koravel.desktop)
endif()

if(APPSTREAMCLI)
    check_tool(COMMAND ${APPSTREAMCLI} validate --no-net ${DATA}/io.github.koravel.Koravel.metainfo.xml)
endif()

if(UPDATE_MIME_DATABASE)
    # The MIME package, installed into a scratch data folder, gives the type its glob, lighter than
    # TeX's, and its content rule.
    file(REMOVE_RECURSE ${WORK})
    file(COPY ${DATA}/koravel-mime.xml DESTINATION ${WORK}/mime/packages)
    check_tool(COMMAND ${UPDATE_MIME_DATABASE} ${WORK}/mime)
    file(READ ${WORK}/mime/globs2 globs)
    if(NOT globs MATCHES "\n40:application/x-koravel-sty:\\*\\.sty\n")
        message(FATAL_ERROR "the glob of the MIME package is missing:\n${globs}")
    endif()
    file(STRINGS ${WORK}/mime/magic magic REGEX "koravel") # a binary file: its text lines alone
    if(NOT "[30:application/x-koravel-sty]" IN_LIST magic)
        message(FATAL_ERROR "the content rule of the MIME package is missing")
    endif()
    file(READ ${WORK}/mime/icons icons)
    if(NOT icons MATCHES "application/x-koravel-sty:koravel")
        message(FATAL_ERROR "the icon of the MIME package is missing:\n${icons}")
    endif()
endif()

# The thumbnailer names the tool, the command and the type of the MIME package.
file(STRINGS ${DATA}/koravel.thumbnailer thumbnailer)
foreach(line "[Thumbnailer Entry]" "TryExec=koravel-cli" "Exec=koravel-cli thumbnail -s %s %i %o"
             "MimeType=application/x-koravel-sty;")
    if(NOT line IN_LIST thumbnailer)
        message(FATAL_ERROR "koravel.thumbnailer lacks the line ${line}")
    endif()
endforeach()
