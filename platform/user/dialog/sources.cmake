# The dialog manager, the menus, the message box, icons and image lists of the window layer.
target_sources(platform_user PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/create_dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/defdlgproc.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_focus.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_message.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_state.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dialog_units.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dlg_items.cpp
    ${CMAKE_CURRENT_LIST_DIR}/modal.cpp)
target_sources(platform_user PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../icon/icon_bitmaps.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/icon_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/icon_load.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/icon_parse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/icon_table.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/imagelist.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/imagelist_draw.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../icon/system_icons.cpp)
target_sources(platform_user PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../msgbox/messagebox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../msgbox/msgbox_layout.cpp)
target_sources(platform_user PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_bar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_layout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_model.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_paint.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_popup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/menu_track.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../menu/system_menu.cpp)
