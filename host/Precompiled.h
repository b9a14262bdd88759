// What the host's sources precompile.
#pragma once

#include "cmake/Precompiled.h"

#include <nlohmann/json.hpp>
