# Fails when a translations/*.ts is behind the sources (lupdate would change it) or holds an
# unfinished or untranslated entry. Works on copies in WORK_DIR; the tree is never written.
#   cmake -DLUPDATE=.. -DLRELEASE=.. -DSOURCE_DIR=<src> -DTS_DIR=<translations>
#         -DWORK_DIR=<scratch> -P check.cmake
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
file(GLOB ts_files ${TS_DIR}/punctora_*.ts)
if(NOT ts_files)
    message(FATAL_ERROR "No punctora_*.ts in ${TS_DIR}")
endif()
file(COPY ${ts_files} DESTINATION ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} -DLUPDATE=${LUPDATE} -DSOURCE_DIR=${SOURCE_DIR}
                        -DTS_DIR=${WORK_DIR} -P ${CMAKE_CURRENT_LIST_DIR}/refresh.cmake
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lupdate failed")
endif()
set(failed FALSE)
foreach(ts ${ts_files})
    get_filename_component(name ${ts} NAME)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${ts} ${WORK_DIR}/${name}
                    RESULT_VARIABLE differs)
    if(differs)
        message(SEND_ERROR "${name} is out of date with the sources: run "
                           "'cmake --build <build> --target update_translations' and translate "
                           "what it adds")
        set(failed TRUE)
    endif()
    execute_process(COMMAND ${LRELEASE} ${ts} -qm ${WORK_DIR}/${name}.qm
                    OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(SEND_ERROR "lrelease failed on ${name}:\n${report}")
        set(failed TRUE)
    endif()
    if(report MATCHES "[1-9][0-9]* unfinished" OR report MATCHES "Ignored [0-9]+ untranslated")
        message(SEND_ERROR "${name} has entries left to translate:\n${report}")
        set(failed TRUE)
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "translations are not complete")
endif()
