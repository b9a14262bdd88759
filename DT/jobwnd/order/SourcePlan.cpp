#include "DT/jobwnd/order/SourcePlan.h"

#include <algorithm>
#include <span>

namespace {

template <class Place>
bool NamesEachOnce(const std::vector<Place>& places, size_t count) {
    std::vector<bool> named(count);
    for (const Place& place : places) {
        const auto index = static_cast<size_t>(place.index);
        if (index >= count || named[index]) return false;
        named[index] = true;
    }
    return places.size() == count;
}

template <class Element, class Place>
void Permute(std::span<Element> elements, const std::vector<Place>& places) {
    std::vector<Element> arranged;
    arranged.reserve(places.size());
    for (const Place& place : places) arranged.push_back(std::move(elements[place.index]));
    std::ranges::move(arranged, elements.begin());
}

template <class Record, class Place>
bool Arrange(std::span<Record> records, PackagedSources& entries, const std::vector<Place>& places) {
    if (!NamesEachOnce(places, records.size())) return false;
    for (const Place& place : places) {
        records[place.index].order = static_cast<decltype(Record::order)>(place.order);
        records[place.index].group = place.group;
    }
    entries.resize(records.size());
    Permute(records, places);
    Permute(std::span{entries}, places);
    return true;
}

}  // namespace

int InitialOrder(int storedOrder, int index, ServerType server) {
    if (storedOrder == 0 && server == ServerType::Unix) return kMaxSourceOrder;
    return std::min(storedOrder != 0 ? storedOrder : index + 1, kMaxSourceOrder);
}

void ApplySourcePlan(const std::vector<NodePlace>& plan, tagKSQJDATATRANSFER& header, PackagedSources& entries) {
    if (!Arrange(header.Nodes(), entries, plan)) return;
    for (size_t i = 0; i < plan.size(); ++i) {
        if (!plan[i].subRecords.empty()) Arrange(header.nodes[i].Disks(), entries[i].subRecords, plan[i].subRecords);
    }
}
