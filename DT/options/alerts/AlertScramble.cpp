#include "DT/options/alerts/AlertScramble.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string_view>

#include "DT/platform/Tools.h"

namespace {

constexpr char kSection[] = "KSMgr";
constexpr char kTableSetting[] = "AlertScrambleTable";
constexpr char kDefaultTable[] = "q7#Vm2!xRk9@dTz4$Lw8%Hc3^Nb6&Jf1*Gs5(Yp0)Ue+Ao=Ki";

size_t FieldCount(std::span<const BYTE> data) {
    AlertConfigHeader header{};
    if (data.size() >= sizeof(header)) std::memcpy(&header, data.data(), sizeof(header));
    size_t count = 0;
    for (const size_t slot : kAlertChannelSlots) count += header.counts[slot];
    return count;
}

void XorField49(std::span<BYTE> field, const AlertScrambleTable& table) {
    std::ranges::transform(field, table, field.begin(), std::bit_xor<BYTE>());
}

}  // namespace

AlertScrambleTable LoadAlertScrambleTable() {
    char setting[kAlertFieldSize + 1];
    std::string_view text = VHToolGetConfigString(nullptr, kSection, nullptr, kTableSetting, kDefaultTable, setting);
    if (text.empty()) text = kDefaultTable;

    AlertScrambleTable table;
    for (size_t i = 0; i < table.size(); ++i) table[i] = text[i % text.size()];
    return table;
}

bool IsWellFormedAlertConfig(std::span<const BYTE> data) {
    return data.empty() || data.size() >= sizeof(AlertConfigHeader) + FieldCount(data) * kAlertFieldSize;
}

bool HasAlertRecipients(std::span<const BYTE> data) {
    return FieldCount(data) > 0;
}

bool ScrambleAlertConfig(std::span<BYTE> data, const AlertScrambleTable& table) {
    if (!IsWellFormedAlertConfig(data)) return false;
    for (size_t field = 0, count = FieldCount(data); field < count; ++field) {
        XorField49(data.subspan(sizeof(AlertConfigHeader) + field * kAlertFieldSize, kAlertFieldSize), table);
    }
    return true;
}
