/*
 * Keeps a count and an ordered index of the list entries that pass the counting test, brought up
 * to date only when asked. Count drains the reported positions, then rereads sleeping rafts, then
 * takes in appended entries. Each goes through Read, which adjusts tally, gaps and version
 * together. A list shorter than before discards everything and is read afresh.
 */
#include "core/RaftRoll.h"

#include "core/Raft.h"
#include "platform/core/Transform.h"

#include <algorithm>

namespace Velk::Core {

RaftRoll::RaftRoll() : _reports(std::make_shared<Reports>()) {}

bool RaftRoll::Counts(const Raft* raft, const Engine::Transform* ship)
{
    return raft != nullptr && raft->IsInit() && raft->transform()->parent() == ship;
}

void RaftRoll::Reset()
{
    // Rafts still holding the old reports can no longer reach this roll.
    _reports = std::make_shared<Reports>();
    _counts.clear();
    _listed.clear();
    _order.clear();
    _asleep.clear();
    _gaps = 0;
    _count = 0;
    ++_version;
}

// Acts only on a change of state, so a position reported twice is tallied once.
void RaftRoll::Read(std::size_t i, const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship)
{
    const bool now = Counts(rafts[i].get(), ship);
    if (now == static_cast<bool>(_counts[i])) return;
    _counts[i] = now;
    ++_version;
    if (!now) {
        --_count;
        ++_gaps;
        return;
    }
    ++_count;
    // A raft that left and came back may still have its place in _order; inserting it again would
    // make ForEach visit it twice.
    if (_listed[i]) {
        --_gaps;
        return;
    }
    _listed[i] = true;
    // Nearly always an entry just appended, so at the end.
    _order.insert(std::lower_bound(_order.begin(), _order.end(), i), i);
}

int RaftRoll::Count(const std::vector<Engine::Ref<Raft>>& rafts, const Engine::Transform* ship)
{
    if (_counts.size() > rafts.size()) Reset();
    if (!_reports->changed.empty()) {
        // Read into a local list: a read never reports, but keep the shared one free to grow.
        std::vector<std::size_t> changed;
        changed.swap(_reports->changed);
        for (std::size_t i : changed) Read(i, rafts, ship);
    }
    if (!_asleep.empty()) {
        for (std::size_t i : _asleep) Read(i, rafts, ship);
        std::erase_if(_asleep, [&](std::size_t i) {
            const Raft* raft = rafts[i].get();
            return raft == nullptr || raft->awoken();
        });
    }
    for (std::size_t i = _counts.size(); i < rafts.size(); ++i) {
        // Entries start as not counted, so Read sees a counting raft as a change and tallies it.
        _counts.push_back(false);
        _listed.push_back(false);
        if (Raft* raft = rafts[i].get()) {
            raft->ReportTo(_reports, i);
            if (!raft->awoken()) _asleep.push_back(i);
        }
        Read(i, rafts, ship);
    }
    // With 20 listed positions, 10 gaps are kept, while 11 trigger the sweep and leave 9.
    if (_gaps > 8 && _gaps * 2 > _order.size()) {
        std::erase_if(_order, [&](std::size_t i) {
            if (_counts[i]) return false;
            _listed[i] = false;
            return true;
        });
        _gaps = 0;
    }
    return _count;
}

} // namespace Velk::Core
