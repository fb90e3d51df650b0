namespace kelvane_game_placeholder {}
