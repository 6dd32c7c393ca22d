y)/*op/*opedefined(n\\M\\\:\f \
f*