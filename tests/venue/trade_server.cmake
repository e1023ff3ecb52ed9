# The venue's trade server, a library for the client's tests, and the venue's symbol list.
add_library(yav_venue_symbols STATIC ${CMAKE_CURRENT_SOURCE_DIR}/venuesymbols.cpp)
target_include_directories(yav_venue_symbols PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
# Where the list is, as each build's programs see it (Wine sees the root as drive Z:).
if(YAV_WIN)
  target_compile_definitions(yav_venue_symbols PUBLIC YAV_VENUE_SYMBOL_FILE="Z:${CMAKE_CURRENT_SOURCE_DIR}/symbols.txt")
else()
  target_compile_definitions(yav_venue_symbols PUBLIC YAV_VENUE_SYMBOL_FILE="${CMAKE_CURRENT_SOURCE_DIR}/symbols.txt")
endif()

add_library(yav_venue_trade STATIC ${CMAKE_CURRENT_SOURCE_DIR}/trade_server.cpp ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_symbols.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_history.cpp ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_bulletins.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_mmdirect.cpp ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_funds.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_control.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/venuespot.cpp
            ${CMAKE_CURRENT_SOURCE_DIR}/venuemm.cpp ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_mm.cpp)
target_sources(yav_venue_trade PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/venuewarehouse.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_warehouse.cpp)
target_sources(yav_venue_trade PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/venuedelivery.cpp
               ${CMAKE_CURRENT_SOURCE_DIR}/trade_server_delivery.cpp)
target_include_directories(yav_venue_trade PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(yav_venue_trade PUBLIC yav_toolkit yav_venue_symbols)

yav_test(VenueSymbolsTest SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tests/venuesymbols_test.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/venuespot_test.cpp
         ${CMAKE_CURRENT_SOURCE_DIR}/tests/venuemm_test.cpp LIBS yav_venue_trade NATIVE_ONLY)
