deep50
end
