#pragma once
// The statement executor that the window's nested Exec implements; the interface lives in
// the core, beside the script reader that calls it.
#include "interp/statement_executor.h"
