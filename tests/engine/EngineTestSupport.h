// Shared pieces of the engine tests: a behaviour that writes its engine calls into a log.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace enginetest {

using Log = std::vector<std::string>;

class Recorder : public engine::Cloneable<Recorder, engine::Behaviour> {
public:
    Recorder(Log* log, std::string tag) : m_log(log), m_tag(std::move(tag)) {}
    Recorder(const Recorder&) = default;

    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override { Write("Update"); }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Write("Quit"); }

    const std::string& tag() const { return m_tag; }
    void Write(const std::string& what) {
        if (m_log != nullptr && (!m_filter || what == m_only)) {
            m_log->push_back(m_tag + ":" + what);
        }
    }
    // Only this call is logged from now on.
    void Only(std::string what) {
        m_filter = true;
        m_only = std::move(what);
    }

private:
    Log* m_log;
    std::string m_tag;
    bool m_filter = false;
    std::string m_only;
};

// Removes every entry that is not one of `keep` (to look at some calls only).
inline Log Filter(const Log& log, const std::vector<std::string>& keep) {
    Log out;
    for (const auto& entry : log) {
        auto colon = entry.find(':');
        std::string what = entry.substr(colon + 1);
        for (const auto& k : keep) {
            if (what == k) {
                out.push_back(entry);
            }
        }
    }
    return out;
}

}  // namespace enginetest
