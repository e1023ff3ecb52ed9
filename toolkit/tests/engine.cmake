# The multi-link TCP engine, the socket interface base and TLS on a link.
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
yav_test(ToolkitEngineTest SOURCES ${_t}/engine_test.cpp LIBS yav_toolkit TSAN)
yav_test(ToolkitEngineWireTest SOURCES ${_t}/engine_wire_test.cpp LIBS yav_toolkit TSAN)
yav_test(ToolkitEngineTlsTest SOURCES ${_t}/engine_tls_test.cpp ${_t}/test_pki.cpp LIBS yav_toolkit TSAN)
yav_test(ToolkitEngineNoTlsTest SOURCES ${_t}/engine_notls_test.cpp LIBS yav_toolkit_notls TSAN)
yav_fuzz(ToolkitEngineCutFuzz SOURCES ${_t}/engine_cut_fuzz.cpp LIBS yav_toolkit CORPUS ${_t}/corpus/engine_cut SECONDS 15)
