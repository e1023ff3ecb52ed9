# Tests of the quote link. The portable ones run natively and under Wine; those that need the
# venue in-process run natively only.
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
yav_test(LinkPackageTest SOURCES ${_t}/quotepkg_test.cpp ${_t}/balancereply_test.cpp LIBS yav_link)
yav_test(LinkCommThreadTest SOURCES ${_t}/clientcommthread_test.cpp LIBS yav_link yav_venue NATIVE_ONLY TSAN)
yav_test(LinkDataSourceTest SOURCES ${_t}/clientdatasource_test.cpp LIBS yav_link yav_venue NATIVE_ONLY TSAN)
yav_fuzz(LinkReplyFuzz SOURCES ${_t}/link_fuzz.cpp LIBS yav_link CORPUS ${_t}/corpus/link_fuzz SECONDS 15)
