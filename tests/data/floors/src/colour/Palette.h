#pragma once
#include "text/Names.h"
