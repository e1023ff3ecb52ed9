# The venue's trade server, a library for the client's tests.
add_library(yav_venue_trade STATIC ${CMAKE_CURRENT_SOURCE_DIR}/trade_server.cpp)
target_include_directories(yav_venue_trade PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(yav_venue_trade PUBLIC yav_toolkit)
