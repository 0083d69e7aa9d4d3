/*
 * Gives each test a runtime that reads scenes and templates from its own temporary folder, with
 * log lines captured instead of echoed. A derived test writes JSON files into the folder, then
 * loads them through the runtime and compares the loader's error lines. The folder is emptied
 * before use and deleted afterwards.
 */
#pragma once
// A runtime reading content from a fresh temporary folder that the test fills.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/data/content_loader.h"
#include "engine/runtime/runtime.h"

namespace engine::data::testing {

class ContentFolderTest : public ::testing::Test {
 protected:
  ContentFolderTest() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would otherwise split the folder name
    // into nested directories.
    for (char& c : name)
      if (c == '/') c = '_';
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() / ("borvek-data-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_ / "scenes");
    std::filesystem::create_directories(folder_ / "templates");
    runtime_.application().SetContentFolder(folder_.string());
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    loader_ = &UseContentFiles(runtime_);
  }
  ~ContentFolderTest() override {
    // The runtime stops before the folder it reads from is deleted.
    runtime_.Shutdown();
    std::filesystem::remove_all(folder_);
  }

  void Write(const std::string& relative, const std::string& text) {
    std::ofstream(folder_ / relative) << text;
  }
  void WriteScene(const std::string& name, const std::string& text) { Write("scenes/" + name + ".json", text); }
  void WriteTemplate(const std::string& name, const std::string& text) { Write("templates/" + name + ".json", text); }

  // Loads a scene and returns its error lines.
  std::vector<std::string> Load(const std::string& scene) {
    // Errors pile up in the loader, so clearing first makes the result cover this load only.
    loader_->ClearErrors();
    runtime_.LoadScene(scene);
    return loader_->errors();
  }

  Runtime runtime_;
  ContentLoader* loader_ = nullptr;
  std::filesystem::path folder_;
};

}  // namespace engine::data::testing
