#include "inputkey.h"

// No registry here: tests give the index a store of their own.
IKeyUsageStore* DefaultKeyUsageStore() { return nullptr; }

// No program resources here: tests hand the index a table of their own.
const uint8_t* DefaultInitialsTable() { return nullptr; }
