target_sources(test_app PRIVATE
  QtDialogsTest.cpp
  ScreenScalingTest.cpp
  SmallWindowsTest.cpp
  WaitWindowTest.cpp
  WidgetMessengerTest.cpp)
