# The standard controls, compiled into platform_user.
target_sources(platform_user PRIVATE
    controls/button.cpp
    controls/button_paint.cpp
    controls/clipboard.cpp
    controls/control_look.cpp
    controls/control_util.cpp
    controls/edit.cpp
    controls/edit_input.cpp
    controls/edit_model.cpp
    controls/edit_view.cpp
    controls/combobox.cpp
    controls/combobox_items.cpp
    controls/listbox.cpp
    controls/listbox_view.cpp
    controls/listview.cpp
    controls/listview_input.cpp
    controls/listview_model.cpp
    controls/listview_state.cpp
    controls/listview_view.cpp
    controls/registry.cpp
    controls/scroll_api.cpp
    controls/scrollbar.cpp
    controls/scrollbar_model.cpp
    controls/sizegrip.cpp
    controls/static.cpp
    controls/text.cpp)
