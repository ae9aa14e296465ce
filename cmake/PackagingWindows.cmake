# The Windows installer (cpack -G NSIS) and the portable zip (cpack -G ZIP).
