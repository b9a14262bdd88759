#include "framework/Secret.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

SecretWipeWatcher g_watcher = nullptr;

}  // namespace

void WipeSecret(void* bytes, size_t size) {
    if (!bytes || size == 0) return;
    if (g_watcher) g_watcher({static_cast<const char*>(bytes), size});
    SecureZeroMemory(bytes, size);
}

void WipeSecret(std::string& text) {
    text.resize(text.capacity());  // what a longer text left behind in the buffer, too
    WipeSecret(text.data(), text.size());
    text.clear();
}

void WipeSecret(CString& text) {
    WipeSecret(text.m_text);
}

void AssignSecret(CString& target, std::string_view value) {
    CString fresh(value);
    WipeSecret(target);
    target = std::move(fresh);
    // A short text is copied, not moved, and would stay behind in `fresh`.
    WipeSecret(fresh);  // NOLINT(bugprone-use-after-move)
}

void WipeSecret(std::vector<BYTE>& bytes) {
    bytes.resize(bytes.capacity());
    WipeSecret(bytes.data(), bytes.size());
    bytes.clear();
}

void FreeSecret(char*& text) {
    if (text) WipeSecret(text, std::strlen(text));
    std::free(std::exchange(text, nullptr));
}

SecretWipeWatcher WatchSecretWipes(SecretWipeWatcher watcher) {
    return std::exchange(g_watcher, watcher);
}
