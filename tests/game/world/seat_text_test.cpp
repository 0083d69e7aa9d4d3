// The seat text: what a vehicle's seats read from it, on a copy that is not networked.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/runtime.h"
#include "game/world/seat.h"
#include "game/world/vehicle.h"

namespace borvek::test {
namespace {

class SeatText : public ::testing::Test {
 protected:
  SeatText() : scope_(runtime_) {
    runtime_.log().SetCapture(true);
    runtime_.log().SetEcho(false);
    runtime_.CreateScene("Yard");
  }
  // A vehicle with `seats` seats, made before the vehicle so that it finds them.
  Vehicle& Make(int seats) {
    engine::GameObject& root = runtime_.CreateObject("Van");
    root.SetActive(false);
    for (int i = 0; i < seats; ++i) runtime_.CreateObject("Seat" + std::to_string(i), &root.transform()).AddComponent<Seat>();
    Vehicle& vehicle = root.AddComponent<Vehicle>();
    root.SetActive(true);
    return vehicle;
  }
  static std::vector<std::string> Passengers(const Vehicle& vehicle) {
    std::vector<std::string> ids;
    for (const auto& seat : vehicle.Seats) ids.push_back(seat->PassengerID);
    return ids;
  }
  engine::Runtime runtime_;
  engine::Runtime::Scope scope_;
};

TEST_F(SeatText, ThreeSeatsReadTheirParts) {
  struct Case {
    const char* text;
    std::vector<std::string> seated;  // after the text, starting from "3", "4", "5"
  };
  const Case cases[] = {
      {"7,,,", {"7", "", ""}},
      {"7,", {"3", "4", "5"}},  // fewer parts than seats: ignored
      {",,,", {"", "", ""}},
      {"x,,,", {"", "", ""}},   // not a number: a free seat
      {"-1,9,", {"", "9", ""}},
      {"4294967296,12,0,", {"", "12", ""}},  // past 32 bits, and 0, name nobody
      {" 7,8 ,+9,", {"", "", ""}},
      {"1,2,3,4,5,", {"1", "2", "3"}},
  };
  Vehicle& vehicle = Make(3);
  ASSERT_EQ(vehicle.Seats.size(), 3u);
  for (const Case& c : cases) {
    for (std::size_t i = 0; i < 3; ++i) vehicle.Seats[i]->PassengerID = std::to_string(3 + i);
    vehicle.OnSeatDataChanged(c.text);
    EXPECT_EQ(Passengers(vehicle), c.seated) << c.text;
    EXPECT_EQ(vehicle.SeatsData, c.text);
  }
}

TEST_F(SeatText, WrittenForEverySeatInOrder) {
  EXPECT_EQ(Vehicle::SeatText({"7", "", ""}), "7,,,");
  EXPECT_EQ(Vehicle::SeatText({"", "", ""}), ",,,");
  EXPECT_EQ(Vehicle::SeatText({}), "");
  Vehicle& vehicle = Make(3);
  vehicle.Seats[1]->PassengerID = "12";
  vehicle.GenSeatsData();
  EXPECT_EQ(vehicle.SeatsData, ",12,,");
  EXPECT_EQ(vehicle.FindOpenSeatID(), 0);
}

TEST_F(SeatText, ASeatlessVehicleTakesAnyText) {
  Vehicle& vehicle = Make(0);
  for (const char* text : {"", ",", "7,8,"}) {
    vehicle.OnSeatDataChanged(text);
    EXPECT_TRUE(vehicle.Seats.empty()) << text;
  }
  EXPECT_EQ(vehicle.FindOpenSeatID(), -1);
  vehicle.GetInTheVehicle(nullptr, 0);
  runtime_.Step(1.0f / 60);
  EXPECT_EQ(vehicle.SeatsData, "");
}

}  // namespace
}  // namespace borvek::test
