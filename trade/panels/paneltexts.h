#pragma once
// The panels put their texts on with the controls' helper.
#include "dialogtexts.h"
