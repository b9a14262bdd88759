#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DT/devviews/providers/ProviderManager.h"
#include "DT/platform/DesktopWindow.h"
#include "host/site/Faults.h"
#include "host/tapeserver/Simulator.h"

using Provider = InterfacePtr<IDTObjectProvider>;
using Texts = std::vector<std::string>;

// The console's main window and one backup server, SRV, with one of each kind of device.
class ProviderFixture : public testing::Test {
protected:
    static constexpr WORD kLoadedDrive = 0;
    static constexpr WORD kEmptyDrive = 1;
    static constexpr WORD kChanger = 2;
    static constexpr int kChangerSlots = 8;

    // Keeps the events that it hears.
    struct Sink : IDTEventSink {
        STDMETHODIMP QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
        STDMETHODIMP_(ULONG) AddRef() override { return 0; }
        STDMETHODIMP_(ULONG) Release() override { return 0; }
        STDMETHODIMP OnEvent(const DMProviderEvent* event) override;

        std::vector<DMProviderEvent> events;
    };
    // Counts the broadcasts that follow a change of structure.
    struct Listener : CWnd {
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

        int broadcasts = 0;
    };

    ProviderFixture();
    ~ProviderFixture() override;

    static nlohmann::json SmallHardware();
    void UseServer(ServerType type, nlohmann::json hardware = SmallHardware());
    static void SetPreference(const char* name, DWORD value);
    host::tape::Simulator& Server() const { return *host::tape::Simulator::Find("SRV"); }

    // Each call gives a provider of its own.
    Provider OpenGroups();
    Provider OpenDevices();
    Provider OpenEither(bool groups) { return groups ? OpenGroups() : OpenDevices(); }

    // Lets pending callbacks arrive, refreshes as the timer does, and returns whether the sinks were told.
    bool Refresh(const Provider& provider, WORD mode = 0);
    // Heals every fault, and expects the provider to show `expected` after it has refreshed twice: a change of
    // structure is announced by one refresh, and built by the next.
    void ExpectRecovery(const Provider& provider, const std::string& expected);
    // Makes the node current that those texts lead to, and returns its path.
    static CString Select(const Provider& provider, const Texts& texts);
    static std::vector<DMProviderItem> Items(const Provider& provider, const CString& path);
    static Texts Children(const Provider& provider, const Texts& parent = {});
    // All that a view could show of the tree: items, columns and property pages.
    static std::string Everything(const Provider& provider, const CString& path = {});
    static DMVariant Property(const Provider& provider, const CString& name);
    // The commands of the current node, with their menu states.
    static std::map<int, UINT> Commands(const Provider& provider);
    static void Execute(const Provider& provider, UINT command);

    CKSDesktopWindow* m_desktop;
    Listener m_listener;

private:
    Provider Open(DWORD kind);

    ServerType m_type = ServerType::Windows;
    int m_opened = 0;
};
