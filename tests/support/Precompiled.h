// What the tests precompile.
#pragma once

#include "host/Precompiled.h"

#include <gtest/gtest.h>
