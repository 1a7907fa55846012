# The standard controls, compiled into platform_user.
target_sources(platform_user PRIVATE
    controls/button.cpp
    controls/button_paint.cpp
    controls/control_look.cpp
    controls/control_util.cpp
    controls/registry.cpp
    controls/text.cpp)
