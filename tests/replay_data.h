// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The real games of the shared test data: each tests/data/*.replay.json file
// is a JSON array of games, each an object with the "lines" a replay types
// and the "san" moves it should give.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kronopax::testing_support {

inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Just enough JSON for the replay files: arrays, objects, strings.
struct Json {
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;
};

class JsonReader {
 public:
  explicit JsonReader(const std::string& s) : s_(s) {}
  bool Read(Json& out) {
    Skip();
    if (at_ >= s_.size()) return false;
    const char c = s_[at_];
    if (c == '"') return String(out.text);
    if (c == '[') return List(out, ']');
    if (c == '{') return List(out, '}');
    while (at_ < s_.size() && std::string(",]} \n\r\t").find(s_[at_]) == std::string::npos) {
      out.text += s_[at_++];
    }
    return !out.text.empty();
  }

 private:
  void Skip() {
    while (at_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[at_]))) ++at_;
  }
  bool String(std::string& out) {
    for (++at_; at_ < s_.size(); ++at_) {
      char c = s_[at_];
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c == '\\' && ++at_ < s_.size()) {
        c = s_[at_];
        if (c == 'n') c = '\n';
        if (c == 't') c = '\t';
        if (c == 'u') {  // only ASCII escapes occur in move texts
          c = static_cast<char>(std::stoi(s_.substr(at_ + 1, 4), nullptr, 16));
          at_ += 4;
        }
      }
      out += c;
    }
    return false;
  }
  bool List(Json& out, char close) {
    ++at_;
    for (;;) {
      Skip();
      if (at_ < s_.size() && s_[at_] == close) {
        ++at_;
        return true;
      }
      std::string key;
      if (close == '}') {
        if (!String(key)) return false;
        Skip();
        if (at_ >= s_.size() || s_[at_++] != ':') return false;
      }
      Json value;
      if (!Read(value)) return false;
      if (close == '}') {
        out.fields[key] = std::move(value);
      } else {
        out.items.push_back(std::move(value));
      }
      Skip();
      if (at_ < s_.size() && s_[at_] == ',') ++at_;
    }
  }

  const std::string& s_;
  size_t at_ = 0;
};

struct ReplayDataGame {
  std::vector<std::string> lines, san;
};

// The games of one .replay.json file; false when it is no such file or a
// game lacks either list.
inline bool ReadReplayData(const std::filesystem::path& path, std::vector<ReplayDataGame>& games) {
  const std::string text = ReadWholeFile(path);
  Json collection;
  if (!JsonReader(text).Read(collection)) return false;
  games.clear();
  for (const Json& game : collection.items) {
    ReplayDataGame read;
    for (auto [key, out] : {std::pair{"lines", &read.lines}, std::pair{"san", &read.san}}) {
      const auto field = game.fields.find(key);
      if (field == game.fields.end()) return false;
      for (const Json& item : field->second.items) out->push_back(item.text);
    }
    games.push_back(std::move(read));
  }
  return true;
}

// The .replay.json files of the shared test data.
inline std::vector<std::filesystem::path> ReplayDataFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().ends_with(".replay.json")) files.push_back(entry.path());
  }
  return files;
}

}  // namespace kronopax::testing_support
