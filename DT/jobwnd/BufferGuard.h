#pragma once

#include "DT/platform/JobObject.h"

// Releases what a road has packaged on every way out of it, unless the road keeps it.
class BufferGuard {
public:
    explicit BufferGuard(CKSQJob& job) : m_job(&job) {}
    BufferGuard(const BufferGuard&) = delete;
    BufferGuard& operator=(const BufferGuard&) = delete;
    ~BufferGuard() {
        if (m_job) m_job->FreeBuffers();
    }

    void Keep() { m_job = nullptr; }

private:
    CKSQJob* m_job;
};
