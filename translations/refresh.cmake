# Brings every punctora_*.ts in TS_DIR up to date with the texts of the sources in SOURCE_DIR.
#   cmake -DLUPDATE=<lupdate> -DSOURCE_DIR=<src> -DTS_DIR=<folder> [-DNEW_LANGUAGE=<code>]
#         -P refresh.cmake
# NEW_LANGUAGE starts punctora_<code>.ts. No line numbers are kept, so a text that only
# moves leaves the files as they are.
if(NEW_LANGUAGE)
    set(new_file ${TS_DIR}/punctora_${NEW_LANGUAGE}.ts)
    if(NOT EXISTS ${new_file})
        file(WRITE ${new_file} "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
             "<TS version=\"2.1\" language=\"${NEW_LANGUAGE}\" sourcelanguage=\"en\">\n</TS>\n")
    endif()
endif()
file(GLOB ts_files ${TS_DIR}/punctora_*.ts)
if(NOT ts_files)
    message(FATAL_ERROR "No punctora_*.ts in ${TS_DIR}")
endif()
foreach(ts ${ts_files})
    execute_process(
        COMMAND ${LUPDATE} -silent -recursive -no-obsolete -locations none
                -extensions cpp,h -source-language en ${SOURCE_DIR} -ts ${ts}
        RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "lupdate failed on ${ts}")
    endif()
endforeach()
