[ ];
[ ] end
[ok]
