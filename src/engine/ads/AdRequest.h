#pragma once
// An ad request: the targeting settings sent with every load. Built with AdRequest::Builder; the request
// keeps its settings both as typed values and as the list of settings in the order they were given, which is
// what a network sees and logs.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

enum class Gender { Unknown, Male, Female };

// A calendar date; months and days count from 1.
struct AdDate {
  int Year = 0;
  int Month = 1;
  int Day = 1;
  constexpr bool operator==(const AdDate&) const = default;
};

class AdRequest final {
 public:
  // The test device id of the desktop and browser builds' simulated device.
  static constexpr const char* TestDeviceSimulator = "SIMULATOR";

  class Builder;

  [[nodiscard]] const std::vector<std::string>& TestDevices() const { return _testDevices; }
  [[nodiscard]] const std::vector<std::string>& Keywords() const { return _keywords; }
  [[nodiscard]] Gender GetGender() const { return _gender; }
  [[nodiscard]] const std::optional<AdDate>& Birthday() const { return _birthday; }
  [[nodiscard]] const std::optional<bool>& ChildDirectedTreatment() const { return _childDirected; }
  [[nodiscard]] const std::vector<std::pair<std::string, std::string>>& Extras() const { return _extras; }
  // "testDevice=SIMULATOR", "keyword=game", "gender=male", "birthday=2000-01-01", "childDirected=false",
  // "extra:color_bg=9B30FF": one entry per builder call, in call order.
  [[nodiscard]] const std::vector<std::string>& Settings() const { return _settings; }

 private:
  friend class Builder;
  std::vector<std::string> _testDevices;
  std::vector<std::string> _keywords;
  Gender _gender = Gender::Unknown;
  std::optional<AdDate> _birthday;
  std::optional<bool> _childDirected;
  std::vector<std::pair<std::string, std::string>> _extras;
  std::vector<std::string> _settings;
};

class AdRequest::Builder final {
 public:
  Builder& AddTestDevice(std::string deviceId);
  Builder& AddKeyword(std::string keyword);
  Builder& SetGender(Gender gender);
  Builder& SetBirthday(AdDate birthday);
  Builder& TagForChildDirectedTreatment(bool childDirected);
  Builder& AddExtra(std::string key, std::string value);
  [[nodiscard]] AdRequest Build() const { return _request; }

 private:
  AdRequest _request;
};

[[nodiscard]] const char* GenderName(Gender gender);

}  // namespace engine::ads
