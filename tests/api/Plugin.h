// Plugin: the chartplug module loaded with dlopen, once per test program, as a host does.
#pragma once

#include "interfaces/IGraphAdapter.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace apitest {

using GetGraphFunction = IGraphAdapter* (*)();

/// Found through the environment variable CHARTPLUG_PLUGIN. The module stays loaded until
/// the process ends: objects it made may outlive single tests.
class Plugin {
public:
    static Plugin& instance() {
        static Plugin plugin;
        return plugin;
    }

    std::string const& path() const { return m_path; }
    bool isLoaded() const { return m_handle && m_getGraph; }
    std::string const& error() const { return m_error; }

    std::unique_ptr<IGraphAdapter> newGraph() const {
        return std::unique_ptr<IGraphAdapter>(m_getGraph());
    }

private:
    Plugin() {
        char const* path = std::getenv("CHARTPLUG_PLUGIN");
        if (!path) {
            m_error = "CHARTPLUG_PLUGIN is not set";
            return;
        }
        m_path = path;
        m_handle = dlopen(path, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle) {
            m_error = dlerror();
            return;
        }
        m_getGraph = reinterpret_cast<GetGraphFunction>(dlsym(m_handle, "GetGraph"));
        if (!m_getGraph)
            m_error = dlerror();
    }

    void* m_handle = nullptr;
    GetGraphFunction m_getGraph = nullptr;
    std::string m_path;
    std::string m_error;
};

class ApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Plugin::instance().isLoaded()) << Plugin::instance().error();
    }

    std::unique_ptr<IGraphAdapter> newGraph() { return Plugin::instance().newGraph(); }
};

} // namespace apitest
