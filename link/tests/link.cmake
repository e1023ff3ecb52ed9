# Tests of the quote link. The portable ones run natively and under Wine; those that need the
# venue in-process run natively only.
set(_t ${CMAKE_CURRENT_SOURCE_DIR}/tests)
yav_test(LinkPackageTest SOURCES ${_t}/quotepkg_test.cpp ${_t}/balancereply_test.cpp LIBS yav_link)
yav_test(LinkCommThreadTest SOURCES ${_t}/clientcommthread_test.cpp LIBS yav_link yav_venue NATIVE_ONLY TSAN)
