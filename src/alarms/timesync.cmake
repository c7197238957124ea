# Clock synchronisation and the time-zone list. Its own file, beside the alarm code's
# CMakeLists.txt; src/CMakeLists.txt includes it.
set(_timesync_dir ${CMAKE_CURRENT_LIST_DIR})

# The RFC 868 client, the system-clock setter and the zone list: no widgets.
add_library(punctora_timesync STATIC
    ${_timesync_dir}/system_clock.cpp ${_timesync_dir}/system_clock.h
    ${_timesync_dir}/time_client.cpp ${_timesync_dir}/time_client.h
    ${_timesync_dir}/time_check.cpp ${_timesync_dir}/time_check.h
    ${_timesync_dir}/zone_list.cpp ${_timesync_dir}/zone_list.h
    ${_timesync_dir}/zone_machine_store.cpp ${_timesync_dir}/zone_machine_store.h
)
target_include_directories(punctora_timesync PUBLIC ${_timesync_dir})
target_link_libraries(punctora_timesync PUBLIC punctora_common Qt6::Network PRIVATE Qt6::DBus)

# "Update" and "Zones" of the Alarm Manager.
add_library(punctora_timesync_ui STATIC
    ${_timesync_dir}/ui/clock_sync.cpp ${_timesync_dir}/ui/clock_sync.h
    ${_timesync_dir}/ui/Unt_zones.cpp ${_timesync_dir}/ui/Unt_zones.h
)
target_include_directories(punctora_timesync_ui PUBLIC ${_timesync_dir}/ui)
target_link_libraries(punctora_timesync_ui PUBLIC punctora_timesync punctora_common_ui
    Qt6::Widgets)
