#include "inputkey.h"

// No registry here: tests give the index a store of their own.
IKeyUsageStore* DefaultKeyUsageStore() { return nullptr; }
