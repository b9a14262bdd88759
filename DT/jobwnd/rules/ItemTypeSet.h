#pragma once

#include <algorithm>
#include <initializer_list>

#include "DT/platform/ItemType.h"

constexpr bool IsOneOf(ItemType type, std::initializer_list<ItemType> types) {
    return std::ranges::find(types, type) != types.end();
}

// A machine that is reached through a client agent, and named "NAME ( ADDRESS )".
constexpr bool IsAgentMachine(ItemType type) {
    using enum ItemType;
    return IsOneOf(type, {MacAgent, NetWareAgent, LegacyAgent, UnixAgent, DosAgent, DesktopAgent, WindowsAgent,
                          NasAgent, ImageAgent, MidrangeAgent, MainframeAgent, NetWareClusterAgent, MacOsxAgent});
}

constexpr bool IsDatabaseAgent(ItemType type) {
    using enum ItemType;
    return IsOneOf(type, {DbAgent, BrickAgent, ExchangeStore, MySqlAgent, DocLevelAgent});
}
