#pragma once
#include "colour/Palette.h"
